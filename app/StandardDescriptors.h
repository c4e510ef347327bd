#pragma once

// Started with a standard descriptor closed (`2>&-`), the next file the program opens would
// take its number: the X connection could become descriptor 2, and a library's warning on
// standard error would go into the X protocol stream. Called first thing in main.
void openClosedStandardDescriptors();
