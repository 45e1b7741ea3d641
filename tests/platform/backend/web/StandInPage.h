// StandInPage.h: the page's side of the browser backend's message loop, stood in for in
// a test: a clock that moves only when told, a queue of events, and boxes the "user"
// answers as soon as the loop waits.
#pragma once

#include "platform/backend/web/Page.h"

namespace standin {

// Empties the queue, forgets the boxes and sets the clock to 0.
void Reset();
// Moves the clock on by ms; nothing runs meanwhile.
void Advance(double ms);
// Queues a key-down whose value is n.
void QueueKey(int n);
// The box with this serial is answered (IDOK) the next time the loop waits; the box
// opened last is answered first.
void AnswerWhenIdle(int serial);

} // namespace standin
