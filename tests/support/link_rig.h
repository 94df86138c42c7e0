// `LinkTest` outside a test: the running program and its simulated instrument, for benchmarks and fuzz targets.
#pragma once

#include "tests/support/link_test.h"

class LinkRig : public LinkTest {
public:
    /// The program starts at the first call, and lasts as long as the process.
    static LinkRig& instance()
    {
        static auto* const rig = new LinkRig;
        return *rig;
    }

    using LinkTest::attach;
    using LinkTest::connectTo;
    using LinkTest::instrument;
    using LinkTest::onNextDialog;

private:
    LinkRig() { LinkTest::SetUp(); }
    void TestBody() override {}
};
