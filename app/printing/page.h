// The page that is previewed or printed, and the stored layout by which windows get their places on it.
#pragma once

#include "app/printing/paper.h"
#include "kw47/window_record.h"

#include <QImage>

#include <array>
#include <vector>

inline constexpr int MaxPageItems = 10;

/// One window on the page.
struct PageItem {
    int ItemWindow = 0;
    PageRect ItemRect;
    bool Border = false;
    bool Title = false;

    // The parts of the item's height.
    float TitleShare = 0;
    float GraphShare = 1;
    float DescrShare = 0;

    int Order = 0;   ///< the highest lies on top
    QImage Picture;  ///< as the preview shows it; null when it must be rendered again
};

/// A place for a window of one kind.
struct PageSlot {
    WindowKind Type = WindowKind::None;
    PageRect SlotRect;
    bool Title = true;
    bool Border = true;
    int Order = 0;
};

/// Rebuilt whenever the preview opens, and for every printed page.
extern std::vector<PageItem> PageItems;
/// The index of the selected item; 0 on an empty page.
extern int CurrentItem;

extern std::array<PageSlot, MaxPageItems> PageSlots;

/// For items that get no slot.
extern bool BorderDefault;
extern bool TitleDefault;

int PageItemCount();
int PrtSlotCount(WindowKind kind);
/// Waveforms and spectra take each other's slots when their own are used up. `None` for the other kinds.
WindowKind PrtSpareSlotKind(WindowKind kind);

/// Makes a page of these windows, with the topmost selected.
void PrtBuildPage(const std::vector<int>& windows);

/// Appends an item for `window`, in the next slot of its kind or else under the selected item, and selects it.
/// `PrtNormalizeOrder` must follow.
void PrtPlaceItem(int window);
void PrtRemoveItem(int item);

/// Sorts new items by their slots, and numbers `Order` from 0, with the new ones above the others.
void PrtNormalizeOrder();
/// Item indexes, from the bottom to the top.
std::vector<int> PrtDrawingOrder();
/// Selects an item and puts it on top.
void PrtRaiseItem(int item);

/// Divides the item's height between title, graph and description.
void PrtItemShares(int item);
/// Width over height for an item that must keep its shape, as screens do; otherwise 0.
float PrtFixedAspect(int item);
void PrtFitItem(int item);

/// Arranges the items in the grid in which they cover most of the paper.
void PrvDefaultLayout();

/// Makes the page the stored layout.
void PrvStoreSlots();
