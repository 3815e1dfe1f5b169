#pragma once
// The description of the exception being handled, for the second line of an error box.
#include <QString>

// Call only inside a catch block.
QString DescribeCurrentException();
