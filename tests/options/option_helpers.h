#pragma once
// Answers the colour picker that an option page opens.

#include "options/colour_ring_picker.h"
#include "options/u_Dialog_Color.h"
#include "storage/colour_text.h"

#include <QPushButton>

namespace mp::test {

// While alive, every colour picker shown picks `colour` (clNone: cancels)
// and counts how often it was shown.
class ColourAnswer {
public:
    explicit ColourAnswer(qint32 colour)
    {
        TfrmColorDialog::TestHook = [this, colour](TfrmColorDialog &dialog) {
            ++shown;
            purposes << dialog.ColorPurpose;
            if (colour == mp::clNone) {
                dialog.Button2->click();
                return;
            }
            dialog.colpGTKColorRing->SetSelectedColor(mp::ColourToArgb(colour));
            dialog.Button1->click();
        };
    }
    ~ColourAnswer() { TfrmColorDialog::TestHook = {}; }
    int shown = 0;
    QStringList purposes;
};

} // namespace mp::test
