// Takes forms packages out of the HII database, and refuses those whose structure cannot be trusted.
#pragma once

#include <optional>
#include <vector>

#include "engine/setup_tables.h"

namespace zentor {

std::vector<efi::HiiHandle> ListPackageListHandles();

// A copy of the list's first forms package. Null when there is none, or when it is not one FORM_SET of
// whole opcodes whose scopes all close.
IfrBytesRef GetFormsPackage(efi::HiiHandle handle);

Opcode FormSetOpcode(const IfrBytesRef& package);

// A row for the form-set list, with the class and subclass that the package declares.
FormSetRecord DescribeFormSet(efi::HiiHandle handle, IfrBytesRef package);
PageGroupEntry IdentityOf(const FormSetRecord& formSet);
// Whether SendForm with this form-set GUID shows the list's forms: with none, those of the platform's setup
// class; else those whose form set or one of whose classes has that GUID.
bool OffersFormSet(efi::HiiHandle handle, const Guid* formSet);
// The id of the list's first form, if it has one.
std::optional<uint16_t> FirstFormId(efi::HiiHandle handle);
// Takes over the class or subclass that a GUID opcode gives.
void ApplyClassExtension(const Opcode& op, PageGroupEntry& identity);

}  // namespace zentor
