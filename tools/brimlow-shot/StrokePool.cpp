// StrokePool: plays many stroke sequences from the tee at once, one worker process per core.
#include "tools/brimlow-shot/StrokePool.h"

#include "game/Current.h"
#include "game/Game.h"
#include "game/GameSnapshot.h"
#include "headless/OffscreenContext.h"
#include "headless/WindowlessHost.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <type_traits>
#include <unistd.h>

namespace
{

/// The memory workers and the parent share: the next sequence to take, and one end each,
/// with a mark set once the end is written.
struct SharedBoard
{
    std::atomic<size_t>* next;
    SequenceEnd* ends;
    std::atomic<bool>* finished;
};

/// Where the ends start in the shared memory, after the counter.
constexpr size_t kEndsOffset = (sizeof(std::atomic<size_t>) + alignof(SequenceEnd) - 1) /
                               alignof(SequenceEnd) * alignof(SequenceEnd);

static_assert(std::is_trivially_copyable_v<SequenceEnd>);
static_assert(std::atomic<bool>::is_always_lock_free, "workers mark their ends lock-free");
static_assert(std::atomic<size_t>::is_always_lock_free, "workers share the counter lock-free");

/// A child's exit status, for the parent's message.
constexpr int kNoContext = 3;

/// The strokes before the last of the sequence a worker played latest, and where they left
/// the game. The par search's sequences come a line of its beam after another, each line's
/// strokes followed by every stroke of the grid, so most sequences start where the one before
/// left the ball before its last stroke.
struct PlayedPrefix
{
    std::vector<Stroke> strokes;
    /// None when they did not leave the ball at rest, and then no stroke can follow them.
    std::optional<GameSnapshot> after;
    bool known = false;

    /// True when `count` strokes from `sequence` are these, to the bit.
    bool matches(const std::vector<Stroke>& sequence, size_t count) const
    {
        const auto same = [](const Stroke& a, const Stroke& b) {
            return std::bit_cast<std::uint32_t>(a.turn) == std::bit_cast<std::uint32_t>(b.turn) &&
                   std::bit_cast<std::uint32_t>(a.backswing) ==
                       std::bit_cast<std::uint32_t>(b.backswing) &&
                   a.aim.has_value() == b.aim.has_value() &&
                   (!a.aim ||
                    std::bit_cast<std::uint32_t>(*a.aim) == std::bit_cast<std::uint32_t>(*b.aim));
        };
        return known && count == strokes.size() &&
               std::equal(strokes.begin(), strokes.end(), sequence.begin(), same);
    }
};

/// One worker: takes sequences off the board until none is left. Never returns.
[[noreturn]] void work(SharedBoard board, const GameFiles& files,
                       const std::vector<std::vector<Stroke>>& sequences, int maxTicks,
                       std::optional<float> leaveHeight)
{
    // The game built here repeats the warnings the parent has already shown once.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0)
    {
        dup2(quiet, STDERR_FILENO);
    }
    std::string problem;
    if (!makeOffscreenContextCurrent(problem))
    {
        _exit(kNoContext);
    }
    WindowlessHost host;
    // Built once: every sequence starts on this game, put back at the tee or where the
    // strokes before its last left it.
    startShotGame(files);
    bool fresh = true;
    PlayedPrefix prefix;
    ShotRunner runner(host, maxTicks, nullptr);
    if (leaveHeight)
    {
        runner.stopBelow(*leaveHeight);
    }
    for (size_t index = board.next->fetch_add(1); index < sequences.size();
         index = board.next->fetch_add(1))
    {
        SequenceEnd end;
        const std::vector<Stroke>& strokes = sequences[index];
        if (strokes.empty())
        {
            board.ends[index] = end;
            continue;
        }
        const size_t last = strokes.size() - 1;
        if (prefix.matches(strokes, last))
        {
            if (prefix.after)
            {
                currentGame().restore(*prefix.after);
            }
        }
        else
        {
            // As a plain run: start the game, then the strokes one after another.
            if (!fresh)
            {
                startShotGameOver();
            }
            fresh = false;
            prefix.strokes.assign(strokes.begin(), strokes.begin() + static_cast<long>(last));
            prefix.known = true;
            prefix.after.reset();
            bool played = true;
            for (size_t stroke = 0; stroke < last && played; ++stroke)
            {
                played = runner.play(static_cast<int>(stroke) + 1, strokes[stroke]).has_value();
            }
            if (played && currentGame().isAiming())
            {
                prefix.after = currentGame().snapshot();
            }
        }
        if (prefix.after)
        {
            const std::optional<StrokeResult> result =
                runner.play(static_cast<int>(last) + 1, strokes[last]);
            if (result)
            {
                end.played = true;
                end.outcome = result->outcome;
                end.ticks = result->ticks;
                end.position = result->path.back();
            }
        }
        board.ends[index] = end;
        board.finished[index].store(true, std::memory_order_release);
    }
    _exit(0);
}

/// True while `child` has not ended; its status is left for waitpid.
bool stillRunning(pid_t child)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

} // namespace

int availableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
    {
        return std::max(1, CPU_COUNT(&set));
    }
    return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

StrokePool::StrokePool(int processes, int maxTicks, std::optional<float> leaveHeight)
    : processes_(processes)
    , maxTicks_(maxTicks)
    , leaveHeight_(leaveHeight)
{
}

std::optional<std::vector<SequenceEnd>> StrokePool::play(
    const GameFiles& files, const std::vector<std::vector<Stroke>>& sequences, std::string& problem,
    const std::function<bool(size_t)>& keepGoing) const
{
    if (sequences.empty())
    {
        return std::vector<SequenceEnd>{};
    }
    const size_t marksOffset = kEndsOffset + sequences.size() * sizeof(SequenceEnd);
    const size_t bytes = marksOffset + sequences.size() * sizeof(std::atomic<bool>);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
    {
        problem = std::string("cannot share memory with the workers: ") + std::strerror(errno);
        return std::nullopt;
    }
    SharedBoard board;
    board.next = new (memory) std::atomic<size_t>(0);
    board.ends = reinterpret_cast<SequenceEnd*>(static_cast<char*>(memory) + kEndsOffset);
    board.finished = reinterpret_cast<std::atomic<bool>*>(static_cast<char*>(memory) + marksOffset);
    for (size_t index = 0; index < sequences.size(); ++index)
    {
        new (&board.ends[index]) SequenceEnd;
        new (&board.finished[index]) std::atomic<bool>(false);
    }

    // Whatever is buffered would otherwise be written once more by every worker.
    std::fflush(nullptr);
    const int workers = std::min<size_t>(static_cast<size_t>(processes_), sequences.size());
    std::vector<pid_t> children;
    for (int worker = 0; worker < workers; ++worker)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            work(board, files, sequences, maxTicks_, leaveHeight_);
        }
        if (child < 0)
        {
            problem = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        children.push_back(child);
    }
    // Asked to, the parent looks in on the workers while they play, and may stop them.
    bool stopped = false;
    while (keepGoing && problem.empty() && !stopped)
    {
        if (std::none_of(children.begin(), children.end(), stillRunning))
        {
            break;
        }
        if (!keepGoing(std::min(board.next->load(), sequences.size())))
        {
            stopped = true;
            for (pid_t child : children)
            {
                kill(child, SIGKILL);
            }
            break;
        }
        const timespec tenth{0, 100000000};
        nanosleep(&tenth, nullptr);
    }
    for (pid_t child : children)
    {
        int status = 0;
        if (waitpid(child, &status, 0) != child ||
            (!stopped && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)))
        {
            if (problem.empty())
            {
                const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                problem = code == kNoContext ? "a worker found no offscreen OpenGL context"
                                             : "a worker stopped before it had finished";
            }
        }
    }
    std::optional<std::vector<SequenceEnd>> ends;
    if (problem.empty())
    {
        size_t finished = 0;
        while (finished < sequences.size() &&
               board.finished[finished].load(std::memory_order_acquire))
        {
            ++finished;
        }
        ends.emplace(board.ends, board.ends + (stopped ? finished : sequences.size()));
    }
    munmap(memory, bytes);
    return ends;
}
