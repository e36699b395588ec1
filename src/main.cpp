// The program's entry point.

#include "startup/startup.h"

int main(int argc, char **argv) { startUp(&argc, argv); }
