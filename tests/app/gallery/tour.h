// A walk through the program in one of its editions, which inspects each form on the way.
//
// With KW47_PICTURES set to a folder it also saves a picture of each there, as <edition>/<name>.png. KW47_DARK gives
// them the colours of a dark desktop.
#pragma once

#include "app/shell/menu_bar.h"
#include "tests/support/link_test.h"

#include <QTranslator>

#include <functional>
#include <string>

struct Edition {
    const char* Name;
    const char* Language;  ///< of the toolkit's own dialogs
};

class Tour : public LinkTest, public testing::WithParamInterface<Edition> {
protected:
    void SetUp() override;

    /// Visits the dialog or pop-up that `open` shows, and cancels it. `then` runs before that.
    void visit(const std::string& name, const std::function<void()>& open,
               const std::function<void(QWidget&)>& then = {});
    void visit(const std::string& name, MenuItem command);

    /// Inspects a form that is on the screen, and saves its picture.
    static void visitOpen(const std::string& name, QWidget& form);

    static void savePicture(const std::string& name, QWidget& form);

private:
    QTranslator m_translator;
};
