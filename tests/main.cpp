/*
 * Runs all the linked tests while one offscreen application stays alive.
 */
#include "tests/basics.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const auto application = MakeOffscreenApplication();
    return RUN_ALL_TESTS();
}
