#pragma once

#include "platform/animation/clip.h"

/// A file of content/animators, read.
struct AnimatorGraph {
    struct Motion {
        Clip clip;
        Vec2 at{}; ///< Its place in a blend.
    };

    struct State {
        std::string name;
        std::vector<Motion> motions;
        std::string x, y, speedBy; ///< Parameters.
        float speed = 1;
        bool loop = false;
    };

    struct Condition {
        enum class Test { Equal, Unequal, Above, Below };

        std::string parameter;
        Test test = Test::Unequal;
        float value = 0;

        bool Holds(float actual) const;
    };

    struct Transition {
        std::vector<int> from; ///< Empty for every state but `to`.
        int to = 0;
        std::vector<Condition> conditions;
        float fade = 0;
        bool atEnd = false;

        bool Leaves(int state) const;
    };

    struct Layer {
        std::vector<State> states; ///< At least one.
        std::vector<Transition> transitions;
        float weight = 1;
        bool additive = false;

        /// -1 when there is none.
        int Find(std::string_view state) const;
    };

    std::vector<Layer> layers;
    std::vector<std::pair<std::string, float>> parameters;
};
