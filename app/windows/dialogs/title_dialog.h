// The dialog for the title of a window, and for those of its graph and axes. A text takes effect when its box is left.
#pragma once

#include "app/services/dialog.h"
#include "app/windows/dialogs/title_box.h"
#include "app/windows/kind_ops.h"

#include <QGridLayout>

#include <string>

class FmTitle : public Dialog {
public:
    explicit FmTitle(int window);

    TitleBox* TbWindow = nullptr;

    // Null for a window without a graph.
    TitleBox* TbGraph = nullptr;
    TitleBox* TbYAxis = nullptr;
    TitleBox* TbXAxis = nullptr;
    QCheckBox* ChVertical = nullptr;

protected:
    void onAccept() override;
    void onCancel() override;
    void onCloseBox() override;

private:
    /// The caption is the stored template.
    struct TitleSet {
        std::string caption;
        GraphTitles graph;

        bool operator==(const TitleSet&) const = default;
    };

    TitleBox* addTitleBox(TextId label, TextId box, TextId hint, int limit);
    void addGraphRows();
    TitleSet readTitles() const;
    void fill();
    void applyEdits();
    void restore();

    int m_window;
    QGridLayout* m_rows = new QGridLayout;
    TitleSet m_original;
};
