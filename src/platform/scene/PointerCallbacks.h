#pragma once
// Whether a component class answers the pointer: it overrides one of Behaviour's pointer
// callbacks (onPress, onDrag, onRelease). The press router lets a press fall through an object
// whose components answer nothing, so a see-through overlay never steals a tap.
#include <type_traits>

namespace pc {

class Behaviour;

namespace pointer_detail {
// Satisfied when T's member resolves to Behaviour's own declaration. An override that T hides
// (private) fails the lookup and so counts as T's own: Behaviour's are public.
template <class T> concept InheritsPress = requires { requires std::is_same_v<decltype(&T::onPress), void (Behaviour::*)()>; };
template <class T> concept InheritsDrag = requires { requires std::is_same_v<decltype(&T::onDrag), void (Behaviour::*)()>; };
template <class T> concept InheritsRelease = requires { requires std::is_same_v<decltype(&T::onRelease), void (Behaviour::*)()>; };
} // namespace pointer_detail

template <class T> constexpr bool classAnswersPointer() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) return false;
    else return !(pointer_detail::InheritsPress<T> && pointer_detail::InheritsDrag<T> && pointer_detail::InheritsRelease<T>);
}

} // namespace pc
