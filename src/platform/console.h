#pragma once

// The program's standard streams, as its C library keeps them.

// Opens a closed standard descriptor on the null device before anything
// else takes its number: the window system's connection, opened next, would
// take it, and the report would go into that connection.
void openClosedStandardDescriptors();

// A console shows every print at once, a file or a pipe gets every finished
// line as it ends, so that a run ended by a signal or a lost display keeps
// what it reported; where the C library has no line buffering, every print
// is written at once there too.
void writeReportAsItHappens();
