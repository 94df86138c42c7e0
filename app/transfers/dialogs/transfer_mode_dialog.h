// The dialog in which the user sets how a kind of transfer repeats. Start and Close both store the settings.
#pragma once

#include "app/link/operations/settings.h"
#include "app/services/dialog.h"

#include <QButtonGroup>
#include <QLineEdit>

#include <string_view>
#include <vector>

class FmMultTrans : public Dialog {
public:
    /// The dialog's result after Start. After Close it is `Accepted`.
    static constexpr DialogResult StartTransfer{2};

    /// The user can change between screens and waveforms, but not to or from meter readings.
    explicit FmMultTrans(TransferKind kind);

    TransferKind kind() const { return m_kind; }

    // The ids of the options are the values that they stand for.
    QButtonGroup* OpTrans = nullptr;
    QButtonGroup* OpAcqMode = nullptr;
    QButtonGroup* OpDispMode = nullptr;
    QButtonGroup* OpMultiple = nullptr;

    QLineEdit* TbTimes = nullptr;
    QLineEdit* TbInterval = nullptr;

private:
    /// A control whose texts depend on the kind. The ids are those for screens.
    struct Wording {
        QWidget* Control;
        TextId Caption;
        TextId Hint;
    };

    void onHelp() override;

    template <typename Control>
    Control* worded(Control* control, TextId text, TextId hint)
    {
        m_wordings.push_back({control, text, hint});
        return control;
    }

    void addKindGroup();
    void addUpdateGroup();
    void addResultGroup();
    void addPictureOption(QButtonGroup& options, int id, std::string_view picture, TextId text, TextId hint);
    void connectControls();

    void showKind();
    /// Takes what the controls show into the working copy. A number that is out of range leaves the one before.
    void readControls();

    bool checkTimes() const;
    bool checkInterval() const;
    void finish(DialogResult result);

    TransferKind m_kind;
    TransferTable m_settings = StoredTransfers;
    std::vector<Wording> m_wordings;
};
