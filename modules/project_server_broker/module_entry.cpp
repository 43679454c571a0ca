// The library's entry: the program's class registry calls it to create the
// broker's class by its class id; the broker itself is the program's code.
#include "exchange/projectserver/broker/msp_server_object.h"

extern "C" __attribute__((visibility("default"))) quel::Dispatch* ProjectServerBrokerCreate(const char* classId) {
  return quel::CreateMspServerObject(classId);
}
