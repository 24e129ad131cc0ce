#pragma once
// PropertyField: a member that game code reads and assigns like a plain field (`image->fillAmount = 0.5f`,
// `float v = slider->value;`) while its owner sees every write, to clamp it or raise a change event.
// The value itself lives in the owner.
namespace engine {

template <class Owner, class T>
class PropertyField {
  public:
    using Getter = T (Owner::*)() const;
    using Setter = void (Owner::*)(T);

    PropertyField(Owner* owner, Getter get, Setter set) : owner_(owner), get_(get), set_(set) {}
    PropertyField(const PropertyField&) = delete;

    PropertyField& operator=(T value) {
        (owner_->*set_)(value);
        return *this;
    }
    PropertyField& operator=(const PropertyField& other) { return *this = static_cast<T>(other); }
    operator T() const { return (owner_->*get_)(); }
    T get() const { return (owner_->*get_)(); }

  private:
    Owner* owner_;
    Getter get_;
    Setter set_;
};

}  // namespace engine
