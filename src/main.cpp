/*
 * Hands the command line to tv::Main and returns its result.
 */
#include "app/Main.h"

int main(int argc, char** argv) { return tv::Main(argc, argv); }
