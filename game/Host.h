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
};
