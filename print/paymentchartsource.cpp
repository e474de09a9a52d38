/*
 * Gives the abstract source its one out-of-line definition, the defaulted destructor.
 */
#include "paymentchartsource.h"

PaymentChartSource::~PaymentChartSource() = default;
