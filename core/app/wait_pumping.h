#pragma once
// Waiting on the user-interface thread while its windows stay alive (the
// auto-repeat of scroll buttons, the graph windows' loops).
namespace quel {

class ApplicationContext;

// Returns when the context's clock shows that the time has passed, having
// handed the time to the context's message pump meanwhile; a wait of 0
// returns at once. A clock that stands still (a fixed clock) cannot hold
// the wait longer than the same time in real time.
void WaitPumpingMessages(ApplicationContext& context, unsigned milliseconds);

}  // namespace quel
