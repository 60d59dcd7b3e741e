// The stock firmware's drivers look the form browser up when they start, before setup's driver replaces it.
#pragma once

namespace board {

// From then on their calls into the stock browser reach the browser that is installed at the time.
void ForwardStockFormBrowser();

}  // namespace board
