// Widget tests of TFnpNumericEdit: its defaults and properties, and writes of Value, Decimals and
// the text.

#include "fnpnumericedit_fixture.h"

// Each private slot runs as one QtTest case when main passes this object to runFieldTest.
class TestFnpNumericEditProperties : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void defaults();
    void windowFieldsShowTheirValues();
    void decimalsAndValueWrites();
    void directWriteMayLeaveANonNumber();
    void propertiesGoThroughTheField();
};

void TestFnpNumericEditProperties::defaults()
{
    // A fresh edit shows Value 0 formatted with its two default decimals, and MinValue equals
    // MaxValue, both 0.
    TFnpNumericEdit edit;
    QCOMPARE(edit.text(), u("0.00"));
    QCOMPARE(edit.Value(), 0.0);
    QCOMPARE(edit.Decimals(), 2);
    QCOMPARE(edit.Alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(edit.MinValue(), 0.0);
    QCOMPARE(edit.MaxValue(), 0.0);
    QCOMPARE(edit.Version(), u("1.00.01"));
    // The test expects this write to leave Version at its default.
    edit.setVersion(u("2.0"));
    QCOMPARE(edit.Version(), u("1.00.01"));
    QCOMPARE(edit.MaxLength(), 0);
    QVERIFY(!edit.ReadOnly());
    QVERIFY(edit.AutoSelect());
    QVERIFY(!edit.isUndoAvailable());
}

void TestFnpNumericEditProperties::windowFieldsShowTheirValues()
{
    // The main window sets Alignment, Decimals, then Value.
    TFnpNumericEdit loan, term, interest;
    for (TFnpNumericEdit *e : {&loan, &term, &interest})
        e->setAlignment(Qt::AlignHCenter);
    loan.setDecimals(2);
    loan.setValue(100000.0);
    term.setDecimals(0);
    term.setValue(25.0);
    interest.setDecimals(3);
    interest.setValue(8.75);
    // Each text is the value formatted with that field's own decimals: 8.75 with 3 decimals gives
    // "8.750", and 25 with 0 gives "25".
    QCOMPARE(loan.text(), u("100000.00"));
    QCOMPARE(term.text(), u("25"));
    QCOMPARE(interest.text(), u("8.750"));
    QCOMPARE(loan.Alignment(), Qt::Alignment(Qt::AlignHCenter));
    // Alignment and the inherited QLineEdit alignment must agree after setAlignment.
    QCOMPARE(loan.alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(loan.Value(), 100000.0);
    QCOMPARE(term.Value(), 25.0);
    QCOMPARE(interest.Value(), 8.75);
}

void TestFnpNumericEditProperties::decimalsAndValueWrites()
{
    TFnpNumericEdit edit;
    // Decimals are clamped into 0..9, so 12 is stored as 9 and -3 as 0, and the text is
    // reformatted at once ("0").
    edit.setDecimals(12);
    QCOMPARE(edit.Decimals(), 9);
    edit.setDecimals(-3);
    QCOMPARE(edit.Decimals(), 0);
    QCOMPARE(edit.text(), u("0"));
    edit.setDecimals(3);
    edit.setValue(8.75);
    QCOMPARE(edit.text(), u("8.750"));
    edit.setDecimals(1);
    // Going down to 1 decimal rounds 8.750 to "8.8". Going back up to 3 pads that text to "8.800"
    // and does not restore 8.750.
    QCOMPARE(edit.text(), u("8.8"));
    edit.setDecimals(3);
    QCOMPARE(edit.text(), u("8.800"));
    edit.setDecimals(2);
    edit.setValue(0.125);
    // Halves round away from zero here: 0.125 at 2 decimals gives "0.13", and -2.5 at 0 decimals
    // gives "-3".
    QCOMPARE(edit.text(), u("0.13"));
    edit.setDecimals(0);
    edit.setValue(-2.5);
    QCOMPARE(edit.text(), u("-3"));
}

void TestFnpNumericEditProperties::directWriteMayLeaveANonNumber()
{
    TFnpNumericEdit edit;
    int changes = 0;
    edit.OnChange = [&](QObject *) { ++changes; };
    // setText bypasses the editing rules and raises OnChange once. The non-number text then makes
    // every read of Value throw EConvertError, with the text quoted in the message.
    edit.setText(u("abc"));
    QCOMPARE(changes, 1);
    try {
        edit.Value();
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(u(e.what()), u("'abc' is not a valid floating point value"));
    }
    edit.setText(QString());
    try {
        edit.Value();
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(u(e.what()), u("'' is not a valid floating point value"));
    }
    // Reformatting for new decimals reads Value, so it throws on the empty text. Decimals still
    // keeps the 3, which the next setValue(2.5) uses to write "2.500".
    QVERIFY_THROWS_EXCEPTION(EConvertError, edit.setDecimals(3));
    QCOMPARE(edit.Decimals(), 3);
    edit.setValue(2.5);
    QCOMPARE(edit.text(), u("2.500"));
    // A direct write is not limited by MaxLength.
    edit.setMaxLength(3);
    edit.setText(u("12345.000"));
    QCOMPARE(edit.text(), u("12345.000"));
    QCOMPARE(edit.Value(), 12345.0);
}

void TestFnpNumericEditProperties::propertiesGoThroughTheField()
{
    TFnpNumericEdit edit;
    // setProperty returns true only for a declared Qt property; the read after each write confirms
    // that it reaches the field's own getter.
    QVERIFY(edit.setProperty("maxLength", 16));
    QCOMPARE(edit.MaxLength(), 16);
    QVERIFY(edit.QLineEdit::maxLength() > 1000000); // the base edit's limit stays out of the way
    QVERIFY(edit.setProperty("readOnly", true));
    QVERIFY(edit.ReadOnly());
    QVERIFY(edit.setProperty("alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignLeft))));
    QCOMPARE(edit.Alignment(), Qt::Alignment(Qt::AlignLeft));
    edit.setMaxLength(0);
    QCOMPARE(edit.MaxLength(), 0);
    // A negative MaxLength is stored as 0, the same value a fresh field has.
    edit.setMaxLength(-4);
    QCOMPARE(edit.MaxLength(), 0);
}

int main(int argc, char **argv)
{
    TestFnpNumericEditProperties test;
    return runFieldTest(test, argc, argv);
}

#include "tst_fnpnumericedit_properties.moc"
