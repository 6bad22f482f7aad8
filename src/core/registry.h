#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace corvanta {

// Process-wide, type-keyed registry of shared objects. An entry is a lazy
// factory, run on the first lookup of its type, or an instance put there
// directly. Instances are shared: one that is replaced lives on while someone
// still holds it.
class ServiceRegistry {
public:
    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> factory) {
        entries_[std::type_index(typeid(T))] = Entry{nullptr, [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); }};
    }

    template<typename T>
    bool isRegistered() const {
        return entries_.count(std::type_index(typeid(T))) != 0;
    }

    template<typename T>
    std::shared_ptr<T> get() {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end())
            throw std::logic_error(std::string("not registered: ") + typeid(T).name());
        if (!it->second.instance)
            it->second.instance = it->second.factory();
        return std::static_pointer_cast<T>(it->second.instance);
    }

    void reset() { entries_.clear(); }

protected:
    struct Entry {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
    };
    std::unordered_map<std::type_index, Entry> entries_;
};

// Holds the screen-facing controllers. The registry runs a controller's
// onInit once, when it builds the controller or is given it.
class ControllerRegistry : private ServiceRegistry {
public:
    template<typename T>
    void lazyPut(std::function<std::shared_ptr<T>()> factory) {
        registerLazySingleton<T>([factory = std::move(factory)] {
            auto controller = factory();
            controller->onInit();
            return controller;
        });
    }

    // Puts an instance in, replacing one of the same type, runs its onInit
    // and returns it. The replaced one is destroyed once nothing uses it.
    template<typename T>
    std::shared_ptr<T> put(std::shared_ptr<T> controller) {
        entries_[std::type_index(typeid(T))] = Entry{controller, nullptr};
        controller->onInit();
        return controller;
    }

    template<typename T>
    std::shared_ptr<T> find() {
        return get<T>();
    }

    using ServiceRegistry::isRegistered;
    using ServiceRegistry::reset;
};

// QObjects held by the registries are deleted from the event loop, so that
// one replaced while a signal of its own is being delivered is not deleted
// under its caller.
template<typename T, typename... Args>
std::shared_ptr<T> makeShared(Args &&...args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T *object) {
        if constexpr (std::is_base_of_v<QObject, T>)
            object->deleteLater();
        else
            delete object;
    });
}

} // namespace corvanta
