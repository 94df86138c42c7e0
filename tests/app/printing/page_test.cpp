#include "app/printing/page.h"

#include "app/printing/box_editing.h"
#include "app/printing/print_job.h"
#include "app/printing/print_picture.h"
#include "app/printing/printing.h"
#include "platform/printer.h"
#include "tests/support/app_test.h"
#include "tests/support/sample_windows.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;

class Page : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        platform::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        setPaper({8, 10});
        PageMargins = {};
    }

    static void setPaper(QSizeF inches)
    {
        platform::currentPrinter().setPageSize(QPageSize(inches, QPageSize::Inch, {}, QPageSize::ExactMatch));
    }

    static void expectRect(const PageRect& rect, const PageRect& expected)
    {
        for (const auto member : {&PageRect::Left, &PageRect::Top, &PageRect::Width, &PageRect::Height})
            EXPECT_NEAR(rect.*member, expected.*member, 0.005);
    }
};

TEST_F(Page, MarginsLeaveTwoInchesWhereThePaperHasThem)
{
    PageMargins = {3.5F, 1e30F, 3.5F, NAN};
    PrtClampMargins();
    EXPECT_NEAR(PageMargins.Left, 3, 0.11);
    EXPECT_GE(PrtPrintArea().Width, 2);
    EXPECT_NEAR(PrtPrintArea().Height, 2, 0.11);

    setPaper({1.5, 1.5});
    PrtClampMargins();
    expectRect(PrtPrintArea(), {0, 0, 1.5, 1.5});
}

TEST_F(Page, MarginsFromTheSettingsArePrintableWhenUsedAndWhenWritten)
{
    for (const bool writtenFirst : {false, true}) {
        PrtIniRead(platform::IniFile::parse("[Print]\nPage Left=7\nPage Right=7\nPage Top=-1\n"));
        platform::IniFile written;
        if (writtenFirst)
            PrtIniWrite(written);
        // On 8 inches, the two 7 inch margins come down in tenths until 2 inches are left between them.
        EXPECT_GE(PrtPrintArea().Width, 2) << writtenFirst;
        EXPECT_LE(PrtPrintArea().Width, 2.21) << writtenFirst;
        EXPECT_NEAR(PrtPrintArea().Height, 10, 0.01) << writtenFirst;
        PrtIniWrite(written);
        EXPECT_NEAR(std::stod(written.value("Print", "Page Left").value_or("")), 2.95, 0.06) << writtenFirst;
        EXPECT_EQ(written.value("Print", "Page Top"), "0") << writtenFirst;
    }
}

TEST_F(Page, SettingsHaveDefaultsAndKeepSlotsThatCannotBeUsed)
{
    PrtIniRead(
        platform::IniFile::parse("[Print]\nPage Left=0.5\n"
                                 "Pict0Type=1\nPict0Left=1\nPict0Top=2\nPict0Width=3\nPict0Height=4\nPict0Order=999\n"
                                 "Pict1Type=4\nPict1Left=-5\nPict1Top=2\nPict1Width=3\nPict1Height=0\nPict1Order=-7\n"
                                 "Pict2Type=4\nPict2Left=1\nPict2Top=1\nPict2Width=-2.5\nPict2Height=1.5\n"));
    EXPECT_TRUE(BorderDefault);
    EXPECT_FALSE(TitleDefault);
    EXPECT_TRUE(PageSlots[0].Title);
    EXPECT_EQ(PageSlots[0].SlotRect, (PageRect{1, 2, 3, 4}));
    EXPECT_EQ(PageSlots[0].Order, 9);
    EXPECT_EQ(PageSlots[1].SlotRect, (PageRect{-1, 2, 3, 0}));
    EXPECT_EQ(PageSlots[1].Order, 0);
    EXPECT_EQ(PageSlots[2].SlotRect, (PageRect{1, 1, -2.5F, 1.5F}));

    // A slot without an area gives a screen no place: it goes where a window without a slot goes.
    PrtBuildPage({SampleScreen()});
    EXPECT_TRUE(PageItems[0].ItemRect.exists());
    EXPECT_NE(PageItems[0].ItemRect.Top, 2);

    // Slots that the preview has not refilled go back to the file unchanged, but for the left edge's floor.
    platform::IniFile written;
    PrtIniWrite(written);
    EXPECT_EQ(written.value("Print", "Page Left"), "0.5");
    EXPECT_EQ(written.value("Print", "Pict0Height"), "4");
    const std::pair<const char*, const char*> slotKeys[] = {
        {"Pict1Type", "4"},   {"Pict1Left", "-1"},    {"Pict1Top", "2"},      {"Pict1Width", "3"},
        {"Pict1Height", "0"}, {"Pict2Width", "-2.5"}, {"Pict2Height", "1.5"}, {"Pict3Width", "-1"},
    };
    for (const auto& [key, value] : slotKeys)
        EXPECT_EQ(written.value("Print", key), value) << key;
}

TEST_F(Page, WindowsWithoutASlotGoBelowTheSelectedItemOrOverIt)
{
    const int setup = SampleSetup();
    const int screen = SampleScreen();
    PrtBuildPage({setup, setup, screen});
    const float height = 6.4F * 132 / 425;
    expectRect(PageItems[0].ItemRect, {0.8F, 0.8F, 6.4F, height});
    expectRect(PageItems[1].ItemRect, {0.8F, 0.9F + height, 6.4F, height});
    expectRect(PageItems[2].ItemRect, {1.0F, 1.1F + height, 6.4F, 6.4F});
    EXPECT_EQ(CurrentItem, 2);
}

TEST_F(Page, SlotsPlaceAndStackTheirWindows)
{
    PageSlots[0] = {WindowKind::Spectrum, {0, 0, 4, 2}, false, true, 2};
    PageSlots[1] = {WindowKind::Screen, {6, 8, 4, 1}, false, true, 0};
    PageSlots[2] = {WindowKind::Waveform, {0, 3, 4, 2}, false, true, 1};
    const int first = SampleWaveform();
    const int second = SampleWaveform();
    const int third = SampleWaveform();
    const int screen = SampleScreen();
    const int setup = SampleSetup();

    std::vector windows{setup, first, second, third, screen};
    const std::vector<int> page = PrtNextPage(windows);
    EXPECT_THAT(page, ElementsAre(first, screen, second));
    EXPECT_THAT(PrtNextPage(windows), ElementsAre(third));
    EXPECT_THAT(PrtNextPage(windows), ElementsAre(setup));

    PrtBuildPage(page);
    EXPECT_EQ(PageItems[0].ItemWindow, second);
    expectRect(PageItems[1].ItemRect, {4, 6, 4, 4});
    EXPECT_THAT(PrtDrawingOrder(), ElementsAre(1, 2, 0));

    PrtRemoveItem(2);
    EXPECT_EQ(CurrentItem, 0);
    EXPECT_EQ(PageItems[0].Order, 1);
}

TEST_F(Page, NormalisingExchangesItemsIntoSlotOrder)
{
    using Items = std::vector<std::pair<int, int>>;  // window and order
    struct Case {
        const char* Why;
        Items Before;
        int CurrentWindow;
        Items After;
    };
    const Case cases[] = {
        {"Windows 1 and 2 have no slot, 3 comes from the first slot. Exchanging the first out-of-order pair puts 3 in "
         "front and turns 1 and 2 round, so that 2 now lies beneath 1.",
         {{1, 5120}, {2, 5120}, {3, 256 + 7}},
         1,
         {{3, 0}, {2, 1}, {1, 2}}},
        {"Two items from the second slot behind one from the first: the exchange leaves them in the other order.",
         {{1, 512}, {2, 512 + 5}, {3, 256 + 3}},
         1,
         {{3, 1}, {2, 2}, {1, 0}}},
        {"Items already on the page stay beneath the new ones, in their order, wherever they stand.",
         {{1, 1}, {2, 5120}, {3, 0}, {4, 256 + 7}},
         2,
         {{1, 1}, {3, 0}, {4, 2}, {2, 3}}},
    };
    for (const auto& [why, before, currentWindow, after] : cases) {
        SCOPED_TRACE(why);
        PageItems.clear();
        for (const auto& [window, order] : before) {
            if (window == currentWindow)
                CurrentItem = static_cast<int>(PageItems.size());
            PageItems.push_back({.ItemWindow = window, .Order = order});
        }
        PrtNormalizeOrder();

        Items items;
        for (const PageItem& item : PageItems)
            items.emplace_back(item.ItemWindow, item.Order);
        EXPECT_EQ(items, after);
        EXPECT_EQ(PageItems[CurrentItem].ItemWindow, currentWindow);
    }
}

TEST_F(Page, TheDefaultLayoutTakesTheGridThatCoversMost)
{
    const int screen = SampleScreen();
    PrtBuildPage({screen, screen, screen, screen});
    PageItems[0].ItemRect = {5, 5, 1, 1};
    PrtRaiseItem(0);
    PrvDefaultLayout();

    // Two columns: 6.4 inches less a gap of 4 % of the paper's width.
    expectRect(PageItems[0].ItemRect, {0.8F, 0.8F, 3.04F, 3.04F});
    expectRect(PageItems[3].ItemRect, {4.16F, 5.16F, 3.04F, 3.04F});
    EXPECT_EQ(CurrentItem, 3);

    // A wide margin leaves 4.4 inches, and three rows then have the narrower gap.
    PageMargins.Left = 2.8F;
    PrvDefaultLayout();
    expectRect(PageItems[0].ItemRect, {2.8F, 0.8F, 2.1F, 2.1F});
    expectRect(PageItems[3].ItemRect, {5.1F, 0.8F, 2.1F, 2.1F});
}

TEST(BoxEditing, DragsStayInsideTheAreaAndKeepSizeAndShape)
{
    const QRect area(10, 10, 200, 200);
    const QRect box(50, 50, 80, 40);
    const struct {
        QPoint grip;
        QPoint distance;
        float aspect;
        QRect result;
    } cases[] = {
        {{90, 70}, {500, -500}, 0, {130, 10, 80, 40}},
        {{131, 70}, {500, 5}, 0, {50, 50, 160, 40}},
        {{48, 70}, {500, 0}, 0, {122, 50, 8, 40}},
        {{50, 50}, {-5, -7}, 0, {45, 43, 85, 47}},
        {{129, 89}, {20, 3}, 2, {50, 50, 100, 50}},
        {{50, 50}, {1, -10}, 2, {30, 40, 100, 50}},
        {{90, 89}, {0, -500}, 2, {50, 50, 16, 8}},
        {{90, 89}, {0, 100}, 2, box},
        {{132, 70}, {5, 5}, 0, box},
    };
    for (const auto& [grip, distance, aspect, result] : cases)
        EXPECT_EQ(PrvMoveBy(box, PrvHitZone(box, grip), distance, area, aspect), result) << grip.x() << "," << grip.y();
}

}  // namespace
