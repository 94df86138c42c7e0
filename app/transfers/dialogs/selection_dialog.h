// What the dialogs that choose the items of a transfer have in common, and which of them a model shows.
#pragma once

#include "app/link/operations/selections.h"
#include "app/screens/setup/memory_list.h"
#include "app/services/dialog.h"

#include <QComboBox>

#include <optional>
#include <span>
#include <vector>

class SelectionDialog : public Dialog {
public:
    using Dialog::Dialog;

    QPushButton* BtAll = nullptr;
    QPushButton* BtClear = nullptr;

protected:
    /// Writes the selection. False keeps the dialog open. It may talk to the instrument: the buttons are dead
    /// meanwhile.
    virtual bool store() = 0;

    struct ListButtonTexts {
        TextId All;
        TextId AllHint;
        TextId Clear;
        TextId ClearHint;
    };

    /// Start, Cancel, All, Clear and Help. All and Clear work on `boxes`, and Start needs one of them ticked. Without
    /// boxes they do nothing.
    void addListButtons(const ListButtonTexts& texts, std::vector<QCheckBox*> boxes = {});

    /// An empty drop-down list, wide enough for a memory's name.
    QComboBox* addMemoryList(TextId context, TextId hint);

    void onShown() override;

private:
    void onAccept() final;
    void onCancel() final;
    void onCloseBox() final;

    void tickAll(bool ticked);
    void updateListButtons();

    std::vector<QCheckBox*> m_listBoxes;
    bool m_storing = false;
};

/// Those that are enabled.
int ChkCountOn(std::span<QCheckBox* const> boxes);

/// A drop-down list of "all", the actual screen or setup, and each memory that is in use.
class MemoryChoice {
public:
    void fill(QComboBox& box, std::vector<MemoryListEntry> memories, TextId allText, TextId actualText);

    /// The entry that was chosen last, whatever has been typed since. Nothing for "all".
    std::optional<int> chosen() const;

    /// Whether the choice takes in that memory.
    bool includes(int memory) const;

    int memoryCount() const { return static_cast<int>(m_memories.size()); }

private:
    QComboBox* m_box = nullptr;
    std::vector<MemoryListEntry> m_memories;
};

/// "Memory 5  Pump motor"
QString MemoryEntryText(TextId word, int memory, const MemoryListEntry& entry);

enum class SelectionKind { Meter = 0, Screen = 1, Setup = 2, Waveform = 3, Replay = 4, Reference = 9 };

/// Shows the connected model's dialog for that kind. `Accepted` means that it has written its selection.
DialogResult DlgOpenSelect(SelectionKind kind);
