#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace DesignPatterns {

/// The base of a plain class of which there is one. T hides its constructor and befriends this base.
template <class T>
class Singleton {
public:
    static T& Instance()
    {
        static const std::unique_ptr<T> _instance = CreateInstance();
        return *_instance;
    }

    /// Refuses a class that anybody could construct, since that could have a second instance.
    static std::unique_ptr<T> CreateInstance()
    {
        if (std::is_default_constructible_v<T>)
            throw std::logic_error("T create as null");
        return std::unique_ptr<T>(new T());
    }
};

/// The same for a class with a public constructor. First reads may come from several threads at once.
template <class T>
class SingletonLazy {
public:
    static T& Instance() { return *Holder(); }
    static void SetInstance(std::unique_ptr<T> instance) { Holder() = std::move(instance); }

private:
    static std::unique_ptr<T>& Holder()
    {
        static std::unique_ptr<T> _instance = std::make_unique<T>();
        return _instance;
    }
};

} // namespace DesignPatterns
