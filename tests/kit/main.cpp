// The one main of the test programs.

#include "RunTests.h"

int main(int argc, char **argv)
{
    return kavrel::test::runAllTests(argc, argv);
}
