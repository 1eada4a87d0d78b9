#pragma once

// Turns SIGINT, SIGTERM and the end of the total time budget into the
// interrupt request that every search polls (support/interrupt.h), so that
// coversolve stops promptly and still prints the best cover it knows.

// Installs the handlers. A second SIGINT or SIGTERM after the first ends the
// process at once, as if no handler were installed.
void install_interrupt_handlers();

// Raises the interrupt request after `seconds` of wall-clock time (from now);
// nothing for a value of 0 or below.
void arm_total_time_limit(double seconds);
void disarm_total_time_limit();

// What raised the request: "SIGINT", "SIGTERM", "the total time limit", or
// nullptr when nothing did.
const char* interrupt_cause();
