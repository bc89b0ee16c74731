// main() of every host program: the simulated PC starts the program.
#include "platform/host/machine.h"

int main(int argc, char** argv) { return host::RunProgram(argc, argv); }
