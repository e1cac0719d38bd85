/*
 * Adds the widget component types to the registry it is given, as template arguments; a type joins
 * by being named in one of the lists, and its header must be included here for that.
 */
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/follow_target.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/root.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/ui_input1.h"

void RegisterWidgetsComponents(ComponentRegistry& registry)
{
    registry.Add<InterfaceRoot, Panel, Widget, HitBox, Sprite, TextureWidget, ModelWidget, Label>();
    registry.Add<Button, KeyBinding, Toggle, Slider, ScrollBar, DropDown, UIInput1>();
    registry.Add<Grid, Table, ScrollView, SpringMover, FollowTarget>();
    registry.Add<TweenPosition, TweenScale, TweenRotation, TweenAlpha, TweenColor, TweenValue, RotationShake, PopIn>();
}
