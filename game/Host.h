// Host: what the game asks of the window it runs in, so tests and tools can stand in for it.
#pragma once

/// The window's side of the game: the real one is GLUT's, others run ticks on demand.
class Host
{
public:
    virtual ~Host() = default;
    /// Asks for the frame to be drawn again soon.
    virtual void requestRedisplay() {}
    /// Shows the frame just drawn.
    virtual void swapBuffers() {}
    /// Arranges for swingTick(interval) to run `interval` milliseconds from now.
    virtual void scheduleSwingTick(int interval) { (void)interval; }
    /// The club that armed the pending swing tick is gone; that tick must not reach the next
    /// club. A host that can take the tick back simply forgets it.
    virtual void abandonSwingTick() {}
    /// Arranges for simulationTick(interval) to run `interval` milliseconds from now.
    virtual void scheduleSimulationTick(int interval) { (void)interval; }
};
