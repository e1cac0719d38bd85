#pragma once

#include "platform/widgets/widget.h"

/// One eyelid of the training's waking-up effect. The numbers are the rectangle's anchor offsets.
struct Veko {
    Ref<WidgetRect> rect;
    int fullClosed = 0;
    int fullOpened = 0;
    int cinematic = 0; ///< As a letterbox bar.

    void Describe(Fields& fields)
    {
        fields.Add("rect", rect);
        fields.Add("fullClosed", fullClosed);
        fields.Add("fullOpened", fullOpened);
        fields.Add("cinematic", cinematic);
    }
};
