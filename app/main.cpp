// Binfall's entry point.
#include "app/App.h"

int main(int argc, char** argv) { return game::RunApp(argc, argv); }
