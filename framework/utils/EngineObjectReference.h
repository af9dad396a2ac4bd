#pragma once
// EngineObjectReference: a stored reference to an engine object, weak like
// engine::Ref. EngineObjectReference<T> is one whose object must also be a T, usually
// an interface the object implements:
//
//   framework::EngineObjectReference<ICurrencyProvider> provider{component};
//   if (provider.IsValid()) provider.TypedObject()->SetValue(10);

#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace framework {

template <typename T = void>
class EngineObjectReference;

template <>
class EngineObjectReference<void> {
 public:
  EngineObjectReference() = default;
  explicit EngineObjectReference(engine::Object* object) : m_referenceObject(object) {}
  virtual ~EngineObjectReference() = default;

  // A reference is set and its object still exists.
  virtual bool IsValid() const { return static_cast<bool>(m_referenceObject); }
  virtual bool IsTypeMatched() const { return true; }
  // The type the object must have.
  virtual std::type_index ReferenceType() const { return typeid(engine::Object); }
  // The run-time type of the object; that of void when there is none.
  virtual std::type_index ActualType() const {
    const engine::Object* object = Object();
    return object ? std::type_index(typeid(*object)) : std::type_index(typeid(void));
  }

  engine::Object* Object() const { return m_referenceObject.Get(); }

  engine::Ref<engine::Object> m_referenceObject;
};

template <typename T>
class EngineObjectReference : public EngineObjectReference<> {
 public:
  using EngineObjectReference<>::EngineObjectReference;

  // The object as a T, or null when there is none or it is no T.
  T* TypedObject() const { return dynamic_cast<T*>(Object()); }

  bool IsValid() const override { return EngineObjectReference<>::IsValid() && IsTypeMatched(); }
  bool IsTypeMatched() const override { return TypedObject() != nullptr; }
  std::type_index ReferenceType() const override { return typeid(T); }
};

}  // namespace framework
