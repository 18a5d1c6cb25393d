/*
 * Hands the command-line arguments to qz::app::Main and returns its result as the exit status.
 */
#include "app/main.h"

int main(int argc, char** argv) { return qz::app::Main(argc, argv); }
