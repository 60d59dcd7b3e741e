#include "engine/ifr/var_stores.h"

#include <algorithm>
#include <utility>

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/variables.h"
#include "engine/config_routing.h"
#include "engine/ifr/build_errors.h"
#include "engine/ifr/question.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using efi::IfrOp;

constexpr size_t kVariableLimit = 300;
constexpr size_t kMaxVariableSize = 0xFFFF;

template <typename Predicate>
std::optional<VariableIndex> FindVariable(Predicate matches) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (matches(index, gVariableList[index])) return index;
  }
  return std::nullopt;
}

VariableIndex AppendVariableRecord(VariableRecord record) {
  gVariableList.push_back(std::move(record));
  if (gVariableList.size() >= kVariableLimit)
    ShowUnrecoverableError(u"Reached QLX Maximum supported variables");
  return static_cast<VariableIndex>(gVariableList.size() - 1);
}

std::u16string NameIn(ByteSpan ascii) {
  return Widen(ByteReader(ascii).Ascii(std::min(ascii.size(), kMaxVariableNameLength)));
}

std::optional<VariableRecord> DescribeStore(const Opcode& op) {
  if (op.is(IfrOp::kVarStore)) {
    const auto store = op.as<efi::IfrVarStore>();
    return VariableRecord{.guid = store.guid.value(),
                          .name = NameIn(op.tail<efi::IfrVarStore>()),
                          .varStoreId = store.varStoreId,
                          .size = store.size};
  }
  const auto store = op.as<efi::IfrVarStoreEfi>();
  if (op.is(IfrOp::kVarStoreNameValue)) {
    return VariableRecord{
        .guid = store.guid.value(), .name = {}, .varStoreId = store.varStoreId, .nameValue = true};
  }
  if (!op.is(IfrOp::kVarStoreEfi)) return std::nullopt;
  return VariableRecord{.guid = store.guid.value(),
                        .name = NameIn(op.tail<efi::IfrVarStoreEfi>()),
                        .attributes = store.attributes,
                        .varStoreId = store.varStoreId,
                        .size = store.size,
                        .efiVariable = true};
}

bool CanStandFor(const VariableRecord& store, VariableIndex index, const VariableRecord& known) {
  if (known.guid != store.guid) return false;
  // A name/value store must not take over a buffer that happens to share its GUID.
  if (store.nameValue)
    return known.nameValue && known.formSet == store.formSet && known.varStoreId == store.varStoreId;
  if (known.name != store.name || known.nameValue) return false;
  return known.formSet == store.formSet || index == kBoardSetupVariable ||
         IsEngineOwnedVariable(index, known) || (!known.formSet && known.size == store.size);
}

}  // namespace

void VarStoreBinder::AddDefaultVariable() {
  const auto isDefault = [this](VariableIndex, const VariableRecord& known) {
    return known.guid == formSetGuid_ && (known.name == u"Setup" || known.name == u"setup");
  };
  if (!FindVariable(isDefault))
    AppendVariableRecord({.guid = formSetGuid_, .name = u"Setup", .attributes = efi::kNvBsRt});
}

void VarStoreBinder::AddVarStore(const Opcode& op) {
  std::optional<VariableRecord> store = DescribeStore(op);
  if (!store) return;
  store->formSet = formSet_;
  const auto index = FindVariable(
      [&](VariableIndex i, const VariableRecord& known) { return CanStandFor(*store, i, known); });
  if (index && !store->nameValue) {
    VariableRecord& known = gVariableList[*index];
    store->attributes = known.attributes;
    known = *store;
  }
  variableOfStore_.try_emplace(store->varStoreId, index ? *index : AppendVariableRecord(*store));
}

void VarStoreBinder::ClaimCompiledVariables(const Opcode& formSet) {
  for (const Opcode& op : formSet.descendants()) {
    const std::optional<VariableRecord> store = DescribeStore(op);
    if (!store) continue;
    for (VariableRecord& known : gVariableList) {
      if (!known.formSet && known.guid == store->guid && known.name == store->name) known.formSet = formSet_;
    }
  }
}

// Each name of a name/value store is a variable of its own.
VariableIndex VarStoreBinder::ResolveNamedValue(VariableIndex store, const ControlRecord& control) {
  VariableRecord value = gVariableList[store];
  const bool storeIsNamed = !value.name.empty();
  value.nameId = control.question.as<efi::IfrQuestion>().varStoreInfo;
  value.name = GetHiiString(formSet_, value.nameId);
  value.size = static_cast<uint16_t>(GetControlStorageWidth(control));
  if (value.name.empty()) return store;

  const auto index = !storeIsNamed ? store : FindVariable([&](VariableIndex i, const VariableRecord& known) {
    return CanStandFor(value, i, known) && known.name == value.name;
  });
  if (!index) return AppendVariableRecord(value);
  gVariableList[*index] = value;
  return *index;
}

void VarStoreBinder::ResolveQuestionVariable(ControlRecord& control) {
  const auto store = variableOfStore_.find(control.question.as<efi::IfrQuestion>().varStoreId);
  if (store == variableOfStore_.end()) return BindUnstoredQuestion(control);
  const VariableIndex index = store->second;
  control.variable = gVariableList[index].nameValue ? ResolveNamedValue(index, control) : index;
}

void VarStoreBinder::BindUnstoredQuestion(ControlRecord& control) {
  const size_t width = GetControlStorageWidth(control);
  if (width == 0) return;
  const auto index = FindVariable([this](VariableIndex, const VariableRecord& known) {
    return known.formSet == formSet_ && known.cacheOnly && known.name.empty();
  });
  control.variable = index ? *index
                           : AppendVariableRecord({.guid = formSetGuid_,
                                                   .name = {},
                                                   .formSet = formSet_,
                                                   .neverWritten = true,
                                                   .cacheOnly = true});
  // The package is the engine's own copy, so the opcode can carry the offset like any other question's.
  SetQuestionVarOffset(control, unstoredSize_);
  unstoredSize_ = std::min(unstoredSize_ + width, kMaxVariableSize);
  gVariableList[control.variable].size = static_cast<uint16_t>(unstoredSize_);
}

void OrphanVariables(efi::HiiHandle formSet) {
  for (VariableRecord& variable : gVariableList) {
    if (variable.formSet == formSet) variable.formSet = nullptr;
  }
}

}  // namespace zentor
