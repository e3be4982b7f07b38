/*
 * Passes the command line to runDemoApp and returns its result.
 */
#include "app/demo_app.h"

int main(int argc, char** argv) { return runDemoApp(argc, argv); }
