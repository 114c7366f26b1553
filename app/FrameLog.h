// FrameLog: a line for every frame the window shows, for the window tests to wait on.
#pragma once

#include <cstdio>

struct PlayStatus;

/// With BRIMLOW_FRAME_LOG naming a file, appends one line to it after every buffer swap: the
/// frame's number, the redraws asked for before it was drawn and what it shows, so that a
/// window test waits for the frame that has drawn its input rather than for the clock. The
/// line, with %.9g numbers:
///     frame N requests R aiming|moving|holed strokes S backswing B heading H ball X Y Z in|out
/// and " card" at its end while a round's card is up.
/// Unset or empty, the variable changes nothing: no file, no line, no extra call to the server.
class FrameLog
{
public:
    /// Opens the file for appending; a file that cannot be opened is reported in one line, and
    /// the game plays on without the log.
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    /// Counts a redraw asked for; every frame drawn after it carries the count.
    void redrawRequested() { ++requests_; }
    /// Just after a swap: waits until the X server holds the frame, so that a screenshot taken
    /// once the line is read shows it, then writes the line and flushes it.
    void frameShown(const PlayStatus& status, bool cardShown);

private:
    std::FILE* file_ = nullptr;
    long frames_ = 0;
    long requests_ = 0;
};
