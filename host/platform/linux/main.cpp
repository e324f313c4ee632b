/*
 * Program entry: passes the arguments to quarvo::platform::run and returns its status.
 */
#include "app.h"

int main(int argc, char** argv) { return quarvo::platform::run(argc, argv); }
