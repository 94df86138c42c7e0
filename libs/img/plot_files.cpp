// Writes a plot to a file: rendered, or as its own text.
#include "kw47/img.h"
#include "libs/img/plot_rendering.h"
#include "platform/code_page.h"
#include "platform/shield.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace img {
namespace {

bool createNew(QFile& file, const QString& name)
{
    file.setFileName(name);
    // `NewOnly` makes opening fail when the name is taken, so no existing file is ever
    // overwritten.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool createTemporaryMetafile(QFile& file)
{
    constexpr int Attempts = 100;
    // An unset TMP gives an empty name and is passed over, since `QDir` would take that for the
    // current folder.
    for (const QString& folder : {qEnvironmentVariable("TMP"), QDir::tempPath()}) {
        for (int attempt = 0; attempt < Attempts && !folder.isEmpty(); ++attempt) {
            const QString name = QStringLiteral("KW_%1.WMF").arg(QRandomGenerator::global()->generate());
            if (createNew(file, QDir(folder).absoluteFilePath(name)))
                return true;
        }
    }
    return false;
}

/// A file that could not be written whole is removed.
bool writeWhole(QFile& file, ByteView bytes)
{
    const QByteArrayView data(bytes);
    // Flushing brings buffered bytes out now, so that a full disk is noticed here and not when the
    // file closes.
    const bool written = file.write(data.data(), data.size()) == data.size() && file.flush();
    if (!written)
        file.remove();
    return written;
}

}  // namespace
}  // namespace img

PlotResult ImgHPGLtoMeta(ScreenWindowRecord& record, const PlotSettings& settings, int rotation)
{
    return platform::shielded(PlotResult::NoMemory, [&] {
        record.MetafilePath.clear();
        // Stays locked until the end of the call, because the rendering reads the text in place,
        // and does so twice.
        const LockedElems<std::uint8_t> plot(record.FileData, record.FileDataLen);
        if (plot.empty())
            return PlotResult::FileError;
        // Rendered completely before a file is created, so a plot without a pen leaves no file
        // behind. The record's sizes and pen count are set even then.
        const std::optional<ByteArray> metafile =
            img::renderPlot(platform::asText(plot.span()), record, settings, rotation);
        if (!metafile)
            return PlotResult::NoPen;

        QFile file;
        if (!img::createTemporaryMetafile(file))
            return PlotResult::FileError;
        record.MetafilePath = platform::pathFromScreen(file.fileName());
        return img::writeWhole(file, *metafile) ? PlotResult::Ok : PlotResult::ShortWrite;
    });
}

PlotResult ImgHPGLtoFile(const std::filesystem::path& path, ElemBlock plot, int length)
{
    return platform::shielded(PlotResult::FileError, [&] {
        const LockedElems<std::uint8_t> text(plot);
        // The block may be longer than the text in it. A length of 0 is accepted and gives an
        // empty file.
        if (text.empty() || length < 0 || length > std::ssize(text))
            return PlotResult::NoData;
        QFile file;
        // Writing starts only if this call has created the file. `writeWhole` therefore cannot
        // remove one that was there before; such a file gives `FileError`.
        const bool written =
            img::createNew(file, platform::pathToScreen(path)) && img::writeWhole(file, text.first(length));
        return written ? PlotResult::Ok : PlotResult::FileError;
    });
}
