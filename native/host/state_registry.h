#pragma once
// One process-wide state per type, created at start-up and kept until the process ends.
#include <any>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/process_state.h"

namespace talvino {

class StateRegistry {
public:
    // Registers an empty state of type T; registering the same type twice is a programming error.
    template <class T>
    void manage() {
        auto [it, inserted] = states_.emplace(std::type_index(typeid(T)), std::make_shared<ProcessState<T>>());
        if (!inserted) throw std::logic_error("state registered twice");
        order_.push_back(std::type_index(typeid(T)));
    }

    template <class T>
    ProcessState<T>& get() {
        return *shared<T>();
    }

    // A shared reference, for a background thread that may outlive the registry at exit.
    template <class T>
    std::shared_ptr<ProcessState<T>> shared() {
        auto it = states_.find(std::type_index(typeid(T)));
        if (it == states_.end()) throw std::logic_error("state not registered");
        return std::any_cast<std::shared_ptr<ProcessState<T>>&>(it->second);
    }

    const std::vector<std::type_index>& registrationOrder() const { return order_; }

private:
    std::unordered_map<std::type_index, std::any> states_;
    std::vector<std::type_index> order_;
};

}  // namespace talvino
