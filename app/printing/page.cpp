#include "app/printing/page.h"

#include "app/printing/print_picture.h"
#include "app/windows/description/description.h"
#include "app/windows/form_state.h"
#include "app/windows/window_table.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <utility>

std::vector<PageItem> PageItems;
int CurrentItem = 0;
std::array<PageSlot, MaxPageItems> PageSlots;
bool BorderDefault = true;
bool TitleDefault = false;

namespace {

// Until it is normalised, the order of a new item also tells where it came from: it is `OrderGroup` times its slot's
// number, counted from 1, plus the slot's order; or `OrderWithoutSlot`.
constexpr int OrderGroup = 256;
constexpr int OrderWithoutSlot = 20 * OrderGroup;

/// In pixels of the window.
constexpr float TitleHeight = 18;

// Inches.
constexpr float GapBelowItem = 0.1F;
constexpr float OverlapOffset = 0.2F;

/// The part of the paper's width or height that the gaps of a grid share.
constexpr float GridGaps = 0.04F;

int ItemsOfKind(WindowKind kind)
{
    return static_cast<int>(
        std::ranges::count_if(PageItems, [kind](const PageItem& item) { return WinKind(item.ItemWindow) == kind; }));
}

/// The index of the kind's slot number `n`, if that has a rectangle.
std::optional<int> PrtFindSlot(int n, WindowKind kind)
{
    for (int slot = 0; slot < MaxPageItems; ++slot) {
        if (PageSlots[slot].Type == kind && n-- == 0 && PageSlots[slot].SlotRect.exists())
            return slot;
    }
    return std::nullopt;
}

std::optional<int> NextSlot(WindowKind kind)
{
    const int placed = ItemsOfKind(kind);
    if (const std::optional<int> own = PrtFindSlot(placed, kind))
        return own;
    const WindowKind other = PrtSpareSlotKind(kind);
    if (other == WindowKind::None)
        return std::nullopt;
    return PrtFindSlot(ItemsOfKind(other) + placed - PrtSlotCount(kind), other);
}

/// The largest rectangle of that shape at the top left of `room`.
PageRect FitShape(PageRect room, float aspect)
{
    const float width = std::min(room.Width, room.Height * aspect);
    return {room.Left, room.Top, width, width / aspect};
}

PageRect PrtDefaultRect(int item)
{
    const float margin = PrtDefaultMargin();
    return FitShape({margin, margin, PrtPaperSize(true) - 2 * margin, PrtPaperSize(false) - 2 * margin},
                    PrtPictAspect(item));
}

/// For the last item: the size of the topmost other one of its kind, at a place near the selected one.
PageRect RectWithoutSlot(int item)
{
    PageRect rect = PrtDefaultRect(item);
    for (const int other : PrtDrawingOrder()) {
        if (other != item && WinKind(PageItems[other].ItemWindow) == WinKind(PageItems[item].ItemWindow))
            rect = PageItems[other].ItemRect;
    }
    if (item == 0)
        return rect;

    const PageRect& selected = PageItems[CurrentItem].ItemRect;
    const PageRect below{selected.Left, selected.bottom() + GapBelowItem, rect.Width, rect.Height};
    if (below.bottom() <= PrtPrintArea().bottom())
        return below;
    return {selected.Left + OverlapOffset, selected.Top + OverlapOffset, rect.Width, rect.Height};
}

std::vector<int> ItemIndexes()
{
    std::vector<int> indexes(PageItems.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

/// Puts the items into the order of `indexes`. The same one stays selected.
void Rearrange(const std::vector<int>& indexes)
{
    std::vector<PageItem> items;
    for (const int index : indexes)
        items.push_back(PageItems[index]);
    PageItems = std::move(items);
    CurrentItem = static_cast<int>(std::ranges::find(indexes, CurrentItem) - indexes.begin());
}

int PrtTopItem()
{
    return PageItems.empty() ? 0 : PrtDrawingOrder().back();
}

/// Inside the page's own margins too, where these are wider: items pushed in from there would overlap their neighbours.
PageRect GridArea()
{
    const float margin = PrtDefaultMargin();
    const PageRect area = PrtPrintArea();
    const float left = std::max(margin, area.Left);
    const float top = std::max(margin, area.Top);
    const PageRect grid{left, top, std::min(PrtPaperSize(true) - margin, area.right()) - left,
                        std::min(PrtPaperSize(false) - margin, area.bottom()) - top};
    return grid.exists() ? grid : area;
}

/// The items fill one column after the other.
std::vector<PageRect> PrvGridLayout(int rows)
{
    const int columns = (PageItemCount() + rows - 1) / rows;
    const PageRect paper = PrtPaperRect();
    const PageRect grid = GridArea();
    const float gap = GridGaps * std::min(paper.Width / std::max(columns - 1, 1), paper.Height / std::max(rows - 1, 1));
    const float width = (grid.Width - (columns - 1) * gap) / columns;
    const float height = (grid.Height - (rows - 1) * gap) / rows;

    std::vector<PageRect> rects;
    for (int item = 0; item < PageItemCount(); ++item) {
        const auto [column, row] = std::div(item, rows);
        const PageRect cell{grid.Left + column * (width + gap), grid.Top + row * (height + gap), width, height};
        rects.push_back(FitShape(cell, PrtPictAspect(item)));
    }
    return rects;
}

float CoveredArea(int rows)
{
    float area = 0;
    for (const PageRect& rect : PrvGridLayout(rows))
        area += rect.Width * rect.Height;
    return area;
}

/// Orders the items by their present places, so that each goes to a cell near its own.
void PrvSortGrid(int rows)
{
    std::vector<int> indexes = ItemIndexes();
    std::ranges::stable_sort(indexes, {}, [](int item) { return PageItems[item].ItemRect.Left; });
    for (int first = 0; first < PageItemCount(); first += rows) {
        std::ranges::stable_sort(indexes.begin() + first, indexes.begin() + std::min(first + rows, PageItemCount()), {},
                                 [](int item) { return PageItems[item].ItemRect.Top; });
    }
    Rearrange(indexes);
}

}  // namespace

int PageItemCount()
{
    return static_cast<int>(PageItems.size());
}

int PrtSlotCount(WindowKind kind)
{
    return static_cast<int>(std::ranges::count(PageSlots, kind, &PageSlot::Type));
}

WindowKind PrtSpareSlotKind(WindowKind kind)
{
    if (kind == WindowKind::Waveform)
        return WindowKind::Spectrum;
    return kind == WindowKind::Spectrum ? WindowKind::Waveform : WindowKind::None;
}

void PrtBuildPage(const std::vector<int>& windows)
{
    PageItems.clear();
    CurrentItem = 0;
    std::ranges::for_each(windows, PrtPlaceItem);
    PrtNormalizeOrder();
    CurrentItem = PrtTopItem();
}

void PrtPlaceItem(int window)
{
    const int index = PageItemCount();
    const std::optional<int> slot = NextSlot(WinKind(window));
    PageItem& item = PageItems.emplace_back();
    item.ItemWindow = window;
    item.Border = slot ? PageSlots[*slot].Border : BorderDefault;
    item.Title = slot ? PageSlots[*slot].Title : TitleDefault;
    item.Order = slot ? (*slot + 1) * OrderGroup + PageSlots[*slot].Order : OrderWithoutSlot;
    PrtItemShares(index);
    item.ItemRect = slot ? PageSlots[*slot].SlotRect : RectWithoutSlot(index);
    PrtFitItem(index);
    CurrentItem = index;
}

void PrtRemoveItem(int item)
{
    PageItems.erase(PageItems.begin() + item);
    CurrentItem = PrtTopItem();
    PrtNormalizeOrder();
}

void PrtNormalizeOrder()
{
    // Swapping the first pair out of slot order and starting again, not a stable sort: among items of one slot group
    // this turns some round, and pages laid out before rely on the order it gives.
    std::vector<int> indexes = ItemIndexes();
    const auto group = [](int item) { return PageItems[item].Order / OrderGroup; };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i < indexes.size() && !swapped; ++i) {
            for (std::size_t j = i + 1; j < indexes.size() && !swapped; ++j) {
                if (group(indexes[i]) > group(indexes[j])) {
                    std::swap(indexes[i], indexes[j]);
                    swapped = true;
                }
            }
        }
    }
    Rearrange(indexes);

    for (PageItem& item : PageItems) {
        if (item.Order >= OrderGroup && item.Order < OrderWithoutSlot)
            item.Order = MaxPageItems + item.Order % OrderGroup;
    }
    int order = 0;
    for (const int item : PrtDrawingOrder())
        PageItems[item].Order = order++;
}

std::vector<int> PrtDrawingOrder()
{
    std::vector<int> indexes = ItemIndexes();
    std::ranges::stable_sort(indexes, {}, [](int item) { return PageItems[item].Order; });
    return indexes;
}

void PrtRaiseItem(int item)
{
    CurrentItem = item;
    PageItems[item].Order = PageItemCount();
    PrtNormalizeOrder();
}

void PrtItemShares(int item)
{
    PageItem& entry = PageItems[item];
    const WindowKind kind = WinKind(entry.ItemWindow);
    const auto graph = static_cast<float>(std::max(WinGraphHeight(entry.ItemWindow), 1));
    auto description = static_cast<float>(DescrHeightPx(entry.ItemWindow));
    float title = entry.Title ? TitleHeight : 0;

    // These windows are small and get enlarged more, which their texts should not follow.
    if (kind == WindowKind::Screen) {
        title /= 2;
    } else if (kind == WindowKind::Setup) {
        title /= 3;
        description /= 2;
    }
    const float total = title + graph + description;
    entry.TitleShare = title / total;
    entry.GraphShare = graph / total;
    entry.DescrShare = description / total;
    entry.Picture = {};
}

float PrtFixedAspect(int item)
{
    return WinKind(PageItems[item].ItemWindow) == WindowKind::Screen ? PrtPictAspect(item) : 0;
}

void PrtFitItem(int item)
{
    PageItems[item].ItemRect = PrtFitRect(PageItems[item].ItemRect, PrtFixedAspect(item));
}

void PrvDefaultLayout()
{
    if (PageItems.empty())
        return;
    int bestRows = 1;
    for (int rows = 2; rows <= PageItemCount(); ++rows) {
        if (CoveredArea(rows) > CoveredArea(bestRows))
            bestRows = rows;
    }
    PrvSortGrid(bestRows);

    const std::vector<PageRect> rects = PrvGridLayout(bestRows);
    for (int item = 0; item < PageItemCount(); ++item) {
        PageItems[item].ItemRect = rects[item];
        PageItems[item].Order = item;
        PrtFitItem(item);
    }
    PrtRaiseItem(CurrentItem);
}

void PrvStoreSlots()
{
    for (int index = 0; index < MaxPageItems; ++index) {
        PageSlot& slot = PageSlots[index];
        if (index < PageItemCount()) {
            const PageItem& item = PageItems[index];
            slot = {WinKind(item.ItemWindow), item.ItemRect, item.Title, item.Border, item.Order};
        } else {
            slot.Type = WindowKind::None;
            slot.SlotRect = {};
        }
    }
}
