#include "host/win32/print_calls.h"

namespace ornavell {

PrintCallTable PrintCalls = {PrintDlgW, StartDocW, StartPage, EndPage,
                             EndDoc,    AbortDoc,  DeleteDC,  GlobalFree};

} // namespace ornavell
