// Host: what the game asks of the window it runs in, so tests and tools can stand in for it.
#pragma once

/// The window's side of the game: the real one is GLUT's, others run ticks on demand.
class Host
{
public:
    /// A one-shot timer function, as GLUT calls it: the value is the one it was armed with.
    using TickFunction = void (*)(int value);

    virtual ~Host() = default;
    /// Asks for the frame to be drawn again soon.
    virtual void requestRedisplay() {}
    /// Shows the frame just drawn.
    virtual void swapBuffers() {}
    /// Arranges for tick(interval) to run `interval` milliseconds from now; the club passes
    /// its swing tick.
    virtual void scheduleSwingTick(TickFunction tick, int interval)
    {
        (void)tick;
        (void)interval;
    }
    /// The club that armed the pending swing tick is gone; that tick must not reach the next
    /// club. A host that can take the tick back simply forgets it.
    virtual void abandonSwingTick() {}
    /// Arranges for simulationTick(interval) to run `interval` milliseconds from now.
    virtual void scheduleSimulationTick(int interval) { (void)interval; }
    /// One line of the round as it is played (a stroke, the hole, a restart), without a line
    /// break. The window shows it; a host without a window drops it unless it keeps it for a
    /// test.
    virtual void writeRoundLog(const char* line) { (void)line; }
    /// The player asked to close the window: the process ends with status 0.
    virtual void closeWindow() {}
};
