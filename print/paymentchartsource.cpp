#include "paymentchartsource.h"

namespace {
PaymentChartSource *g_source = nullptr;
}

PaymentChartSource::~PaymentChartSource() = default;

void setPaymentChartSource(PaymentChartSource *source)
{
    g_source = source;
}

PaymentChartSource *paymentChartSource()
{
    return g_source;
}
