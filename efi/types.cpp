#include "efi/types.h"

namespace efi {

const char* StatusName(Status status) {
  switch (status) {
    case EFI_SUCCESS: return "Success";
    case EFI_WARN_UNKNOWN_GLYPH: return "Warning Unknown Glyph";
    case EFI_WARN_DELETE_FAILURE: return "Warning Delete Failure";
    case EFI_LOAD_ERROR: return "Load Error";
    case EFI_INVALID_PARAMETER: return "Invalid Parameter";
    case EFI_UNSUPPORTED: return "Unsupported";
    case EFI_BAD_BUFFER_SIZE: return "Bad Buffer Size";
    case EFI_BUFFER_TOO_SMALL: return "Buffer Too Small";
    case EFI_NOT_READY: return "Not Ready";
    case EFI_DEVICE_ERROR: return "Device Error";
    case EFI_WRITE_PROTECTED: return "Write Protected";
    case EFI_OUT_OF_RESOURCES: return "Out of Resources";
    case EFI_VOLUME_CORRUPTED: return "Volume Corrupt";
    case EFI_VOLUME_FULL: return "Volume Full";
    case EFI_NO_MEDIA: return "No Media";
    case EFI_MEDIA_CHANGED: return "Media Changed";
    case EFI_NOT_FOUND: return "Not Found";
    case EFI_ACCESS_DENIED: return "Access Denied";
    case EFI_NO_RESPONSE: return "No Response";
    case EFI_NO_MAPPING: return "No Mapping";
    case EFI_TIMEOUT: return "Time Out";
    case EFI_NOT_STARTED: return "Not Started";
    case EFI_ALREADY_STARTED: return "Already Started";
    case EFI_ABORTED: return "Aborted";
    case EFI_ICMP_ERROR: return "ICMP Error";
    case EFI_TFTP_ERROR: return "TFTP Error";
    case EFI_PROTOCOL_ERROR: return "Protocol Error";
    case EFI_INCOMPATIBLE_VERSION: return "Incompatible Version";
    case EFI_SECURITY_VIOLATION: return "Security Violation";
    case EFI_CRC_ERROR: return "CRC Error";
    case EFI_END_OF_MEDIA: return "End of Media";
    case EFI_END_OF_FILE: return "End of File";
    case EFI_INVALID_LANGUAGE: return "Invalid Language";
    case EFI_COMPROMISED_DATA: return "Compromised Data";
    case EFI_IP_ADDRESS_CONFLICT: return "IP Address Conflict";
    case EFI_HTTP_ERROR: return "HTTP Error";
  }
  return "Unknown Status";
}

}  // namespace efi
