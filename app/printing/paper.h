// The paper and its margins. All lengths are inches, and positions count from the top left corner of the paper.
#pragma once

struct PageRect {
    float Left = -1;
    float Top = -1;
    float Width = -1;
    float Height = -1;

    /// The default value means no rectangle.
    bool exists() const { return Width > 0 && Height > 0; }
    float right() const { return Left + Width; }
    float bottom() const { return Top + Height; }

    bool operator==(const PageRect&) const = default;
};

struct PaperMargins {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

/// As the user or the settings file set them. Read them through `PrtMargins`.
extern PaperMargins PageMargins;

/// The margins, made printable first where `PrtClampMarginsOnUse` asked for it.
const PaperMargins& PrtMargins();

float PrtPaperSize(bool horizontal);
/// The least margin with which the printer can print.
float PrtMinMargin(bool horizontal);
/// Around the layouts that the program proposes.
float PrtDefaultMargin();

PageRect PrtPaperRect();
/// The paper without its margins.
PageRect PrtPrintArea();

/// Makes the margins printable, and leaves two inches between them where the paper allows it.
void PrtClampMargins();
/// The same, done when the margins are next used. Only the printer knows its paper, and making it asks the print
/// system, which a program that is starting, and may never print, need not wait for.
void PrtClampMarginsOnUse();

/// Shrinks and moves a rectangle into the print area. With an `aspect`, width over height, it gets that shape.
PageRect PrtFitRect(PageRect rect, float aspect = 0);
