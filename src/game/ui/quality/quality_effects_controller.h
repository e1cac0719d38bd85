#pragma once

#include "platform/scene/component.h"

/// Applies the effects quality to a scene.
// TODO(ui): everything but the level.
class QualityEffectsController : public Component {
public:
    enum class QualityLevel { Low, Medium, Hight, VeryHight };

    static inline QualityLevel currentQualityLevel = QualityLevel::Low;
};
