// Every redraw of a screen window scales its frame.
#include "bench/yardstick.h"
#include "kw47/img.h"
#include "platform/device_context.h"

#include <algorithm>
#include <random>

namespace {

// Both benchmarks get the same picture from here: a default-constructed mt19937 has a fixed seed,
// so each call returns the same run of bytes, with values 0 to 2.
ByteArray RandomPixels()
{
    ByteArray pixels(ColorScreenWidth * ScreenImageHeight);
    std::ranges::generate(pixels, [random = std::mt19937()]() mutable { return random() % 3; });
    return pixels;
}

void OurScaling(benchmark::State& state)
{
    ScopedBlock pixels;
    GenElemsAssign(pixels.handle(), RandomPixels());
    ScreenWindowRecord record;
    record.Frames[0] = {.Width = ColorScreenWidth, .Height = ScreenImageHeight, .ImageBlock = pixels.handle()};
    platform::DeviceContext target(1280, 960);
    for ([[maybe_unused]] auto _ : state)
        ImgKwToDC(target, 0, 0, target.width(), target.height(), record, 0);
}

void ToolkitScaling(benchmark::State& state)
{
    const ByteArray pixels = RandomPixels();
    // QImage wraps the bytes without copying them, so `pixels` has to outlive this use. No line
    // length is given, so Qt takes each line to fill whole 32-bit words; 320 bytes do.
    QImage picture(pixels.data(), ColorScreenWidth, ScreenImageHeight, QImage::Format_Grayscale8);
    // The conversion stays outside the loop, so its time is not counted as scaling.
    picture.convertTo(QImage::Format_RGB32);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(picture.scaled(1280, 960, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

const Comparison Scaling{"ImgKwToDC, 320 x 240 to 1280 x 960", "Qt's smooth scaling", 2.0, OurScaling, ToolkitScaling};

}  // namespace
