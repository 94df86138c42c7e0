// What every test, benchmark and fuzz target may need: the toolkit without a display, files, outside programs and a
// look at pictures.
#pragma once

#include "platform/device_context.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

/// The application object of a process that shows nothing. The `main` of the tests makes it.
std::unique_ptr<QApplication> MakeOffscreenApplication();

/// The folder that holds the program folders ("enu", "ger", "fra") and "tools".
std::filesystem::path BuildFolder();

/// A file of tests/fixtures.
std::filesystem::path FixturePath(const std::filesystem::path& name);

/// An empty folder that goes away with the object.
class ScratchFolder {
public:
    std::filesystem::path path() const { return m_folder.path().toStdString(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path() / name; }

private:
    QTemporaryDir m_folder;
};

/// The bytes of a file; none when it cannot be read.
std::string FileContents(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view contents);

/// Runs another program and returns its standard output. Throws when it cannot be started or ends with a failure.
std::string RunTool(const QString& program, const QStringList& arguments);

/// The smallest rectangle around the pixels that are not `background`.
Rect InkedArea(const platform::DeviceContext& picture, Color background);

/// Switches the C library to German numbers and dates while it lives, as Qt does for a German user.
class GermanLocale {
public:
    GermanLocale();
    ~GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

private:
    ScratchFolder m_definitions;
    std::string m_previous;
};
