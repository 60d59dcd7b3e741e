# Build settings: give them with -D when configuring. Each becomes a text constant of "data/settings.h".
set(settings_header "// Generated from cmake/settings.cmake.\n#pragma once\n\nnamespace zentor {\n\n")

macro(zentor_setting constant variable default description)
  set(${variable} "${default}" CACHE STRING "${description}")
  string(APPEND settings_header "inline constexpr char ${constant}[] = \"${${variable}}\";\n")
endmacro()

zentor_setting(kPasswordSalt ZENTOR_PASSWORD_SALT "Zentor Q610M-ORIOLE setup"
  "The salt of stored passwords; changing it locks out every installed password")
zentor_setting(kTestCertificateDigests ZENTOR_TEST_CERTIFICATE_DIGESTS
  "166ec2302dabc3aea7a148aed955a1e8d8b43f0b221dd05a724add93828d16b8,ad67134fec6be7c33f48eb42e6c864c77fee978f4d075f0057d3c06b6dc5efa0"
  "The SHA-256 digests, in lower case and separated by commas, of certificates that setup marks as test keys")
zentor_setting(kFirstUpdateServer ZENTOR_FIRST_UPDATE_SERVER "preview.updates.example"
  "The update server's host name while the variable FTMActiveFlag is missing or 1")
zentor_setting(kSecondUpdateServer ZENTOR_SECOND_UPDATE_SERVER "download.updates.example"
  "The update server's host name otherwise")
zentor_setting(kIndexServerName ZENTOR_INDEX_SERVER "index.updates.example"
  "The host name that the DNS interface's GetIdxIPbyName looks up")
zentor_setting(kPublicResolver ZENTOR_PUBLIC_RESOLVER "192.0.2.53"
  "The DNS server of the internet update with DHCP, and after another one has timed out")
zentor_setting(kPapCredentials ZENTOR_PAP_CREDENTIALS ""
  "The name:password pairs, separated by commas, that PPP accepts from a peer when it acts as PAP authenticator")

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/data/settings.h CONTENT "${settings_header}\n}  // namespace zentor\n")
