// The main of the tests that play a game in the real host.
#include "HostHarness.h"

int main(int argc, char **argv)
{
    return e2e::RunTests(argc, argv);
}
