// Writes the forms package of the board's main form set to a file, for the setup-data compiler.
#include <cstdio>

#include "board/forms/main_forms.h"

int main(int argumentCount, char** arguments) {
  const efi::Bytes package = board::MainForms().FormsPackage();
  FILE* file = argumentCount == 2 ? std::fopen(arguments[1], "wb") : nullptr;
  if (file && std::fwrite(package.data(), package.size(), 1, file) == 1 && std::fclose(file) == 0) return 0;
  std::perror("export_board_forms OUTPUT");
  return 1;
}
