<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name>MessageBox</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>PdfSaveCommand</name>
    <message>
        <source>The PDF could not be saved.

%1</source>
        <translation>Impossible d&apos;enregistrer le PDF.

%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Compliments of Quindle Software</source>
        <translation>Gracieuseté de Quindle Software</translation>
    </message>
    <message>
        <source>Quindle Software creates highly customized financial calculators</source>
        <translation>Quindle Software conçoit des calculatrices financières</translation>
    </message>
    <message>
        <source>which enhance the visibility of our clients in the banking, real estate,</source>
        <translation>sur mesure qui rehaussent la visibilité de ses clients des</translation>
    </message>
    <message>
        <source>mortgage and financial services industries.</source>
        <translation>secteurs bancaire, immobilier, hypothécaire et financier.</translation>
    </message>
    <message>
        <source>We invite you to visit our website at,</source>
        <translation>Visitez notre site Web,</translation>
    </message>
    <message>
        <source>Quindle Software web site</source>
        <translation>Site Web de Quindle Software</translation>
    </message>
    <message>
        <source>to download other free financial calculators like this one.</source>
        <translation>pour télécharger d&apos;autres calculatrices gratuites.</translation>
    </message>
    <message>
        <source>You may contact Quindle Software by email to</source>
        <translation>Pour joindre Quindle Software par courriel&#xa0;:</translation>
    </message>
    <message>
        <source>Quindle Software e-mail</source>
        <translation>Courriel de Quindle Software</translation>
    </message>
    <message>
        <source>Quindle Software logo</source>
        <translation>Logo de Quindle Software</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TFmPreview</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 de %2</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source> Zoom &amp;Out</source>
        <translation> Zoom &amp;arrière</translation>
    </message>
    <message>
        <source> Page &amp;Width</source>
        <translation> Pleine &amp;largeur</translation>
    </message>
    <message>
        <source> Zoom &amp;In</source>
        <translation> Zoom a&amp;vant</translation>
    </message>
    <message>
        <source> &amp;Save PDF</source>
        <translation> &amp;Enregistrer en PDF</translation>
    </message>
    <message>
        <source> Prin&amp;t</source>
        <translation> &amp;Imprimer</translation>
    </message>
    <message>
        <source> &amp;Close</source>
        <translation> &amp;Fermer</translation>
    </message>
    <message>
        <source>Pre&amp;v Page</source>
        <translation>Page &amp;précédente</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>Page &amp;suivante</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer?</translation>
    </message>
</context>
<context>
    <name>TQRPaymentChart</name>
    <message>
        <source>About Quindle Software</source>
        <translation>À propos de Quindle Software</translation>
    </message>
    <message>
        <source>Quindle Software builds customised financial calculators for banks, brokers, lenders and other clients.</source>
        <translation>Quindle Software conçoit des calculatrices financières sur mesure pour banques, courtiers, prêteurs et autres clients.</translation>
    </message>
    <message>
        <source>We serve mortgage lending, insurance, real estate and personal finance.</source>
        <translation>Nous servons le prêt hypothécaire, l&apos;assurance, l&apos;immobilier et les finances personnelles.</translation>
    </message>
    <message>
        <source>To find out what a calculator of your own could do, visit </source>
        <translation>Pour savoir ce que ferait une calculatrice bien à vous, visitez </translation>
    </message>
    <message>
        <source>There you will find more free calculators and a gallery of the clients we have built them for,</source>
        <translation>Vous y trouverez d&apos;autres calculatrices gratuites et une galerie des clients pour qui nous les avons conçues,</translation>
    </message>
    <message>
        <source>and read how home buyers, lenders and advisors use our calculators to answer their own</source>
        <translation>et vous lirez comment acheteurs, prêteurs et conseillers utilisent nos calculatrices pour répondre à leurs</translation>
    </message>
    <message>
        <source>questions every day.</source>
        <translation>propres questions, chaque jour.</translation>
    </message>
    <message>
        <source>Compliments of Quindle Software</source>
        <translation>Gracieuseté de Quindle Software</translation>
    </message>
    <message>
        <source>Loan Amount:</source>
        <translation>Montant du prêt&#xa0;:</translation>
    </message>
    <message>
        <source>Interest Rate:</source>
        <translation>Taux d&apos;intérêt&#xa0;:</translation>
    </message>
    <message>
        <source>Term:</source>
        <translation>Amortissement&#xa0;:</translation>
    </message>
    <message>
        <source>NOTE:  The calculations performed by The Ratewright Calculator are approximate and provided solely for your interactive</source>
        <translation>REMARQUE&#xa0;: les calculs de Ratewright Calculator sont approximatifs et vous sont fournis uniquement à titre de divertissement</translation>
    </message>
    <message>
        <source>entertainment.  While effort was made to ensure the accuracy of these calculations, there is NO WARRANTY, expressed or implied, for</source>
        <translation>interactif. Malgré le soin apporté à ces calculs, AUCUNE GARANTIE, expresse ou implicite, n&apos;est donnée quant à l&apos;exactitude</translation>
    </message>
    <message>
        <source>the accuracy or applicability of this information to your particular financial question.  Please check with your own financial advisor</source>
        <translation>ou à l&apos;applicabilité de ces renseignements à votre situation financière. Veuillez consulter votre propre conseiller financier</translation>
    </message>
    <message>
        <source>before making any loan decision.</source>
        <translation>avant de prendre toute décision concernant un prêt.</translation>
    </message>
    <message>
        <source>Printed at </source>
        <translation>Imprimé le </translation>
    </message>
    <message>
        <source> years</source>
        <translation> ans</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>an interest rate</comment>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>TSplashScreen</name>
    <message>
        <source>Compliments of Quindle Software</source>
        <translation>Gracieuseté de Quindle Software</translation>
    </message>
    <message>
        <source>Quindle Software creates highly customized financial</source>
        <translation>Quindle Software conçoit des calculatrices financières</translation>
    </message>
    <message>
        <source>calculators which enhance the visibility of our clients in the</source>
        <translation>sur mesure qui rehaussent la visibilité de ses clients des</translation>
    </message>
    <message>
        <source>banking, real estate and financial services industries.</source>
        <translation>secteurs bancaire, immobilier et financier.</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>The results of this calculation cannot
<byte value="xd"/>be determined using the values you have entered.
<byte value="xd"/>
<byte value="xd"/>Please try again with smaller numbers.</source>
        <translation>Les résultats de ce calcul ne peuvent pas
<byte value="xd"/>être déterminés à partir des valeurs entrées.
<byte value="xd"/>
<byte value="xd"/>Veuillez réessayer avec des nombres plus petits.</translation>
    </message>
    <message>
        <source>An unidentified error has occurred.
<byte value="xd"/>
<byte value="xd"/>Please contact Quindle Software.</source>
        <translation>Une erreur non identifiée est survenue.
<byte value="xd"/>
<byte value="xd"/>Veuillez communiquer avec Quindle Software.</translation>
    </message>
    <message>
        <source> Amount/Rate</source>
        <translation> Prêt/Taux</translation>
    </message>
    <message>
        <source>The number of years must be greater than 0.</source>
        <translation>Le nombre d&apos;années doit être supérieur à 0.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Preview of Ratewright Chart</source>
        <translation>Aperçu du tableau Ratewright</translation>
    </message>
    <message>
        <source>Preparing Ratewright Chart</source>
        <translation>Préparation du tableau Ratewright</translation>
    </message>
    <message>
        <source>The number of years must be between 1 and 999.</source>
        <translation>Le nombre d&apos;années doit être compris entre 1 et 999.</translation>
    </message>
    <message>
        <source>Quindle Software logo</source>
        <translation>Logo de Quindle Software</translation>
    </message>
    <message>
        <source>Increment Loan Amounts By:</source>
        <translation>Écart entre les montants&#xa0;:</translation>
    </message>
    <message>
        <source>Loan:</source>
        <translation>Prêt&#xa0;:</translation>
    </message>
    <message>
        <source>Years:</source>
        <translation>Années&#xa0;:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Taux&#xa0;:</translation>
    </message>
    <message>
        <source>Increment Interest Rates By:</source>
        <translation>Écart entre les taux&#xa0;:</translation>
    </message>
    <message>
        <source>Loan</source>
        <translation>Montant du prêt</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Amortissement (années)</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Taux d&apos;intérêt</translation>
    </message>
    <message>
        <source>Increment loan amounts by</source>
        <translation>Écart entre les montants du prêt</translation>
    </message>
    <message>
        <source>Increment interest rates by</source>
        <translation>Écart entre les taux d&apos;intérêt</translation>
    </message>
    <message>
        <source>Quindle Software web site</source>
        <translation>Site Web de Quindle Software</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Mise en garde</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Payment chart</source>
        <translation>Tableau des versements</translation>
    </message>
    <message>
        <source>While effort was made to ensure the accuracy of these calculations, there is NO WARRANTY, expressed or implied, for the accuracy or applicability of this information to your financial situation.</source>
        <translation>Malgré le soin apporté à ces calculs, AUCUNE GARANTIE, expresse ou implicite, n&apos;est donnée quant à leur exactitude ou à leur pertinence pour votre situation financière.</translation>
    </message>
    <message>
        <source>Please check with your own financial advisor before making any financial decisions based upon this information</source>
        <translation>Consultez votre conseiller financier avant de prendre une décision financière fondée sur ces renseignements</translation>
    </message>
    <message>
        <source>  I Agree</source>
        <translation>  J&apos;accepte</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>J&apos;accepte</translation>
    </message>
    <message>
        <source>&amp;Print Preview</source>
        <translation>&amp;Aperçu avant impression</translation>
    </message>
    <message>
        <source>&amp;Copy Chart</source>
        <translation>&amp;Copier le tableau</translation>
    </message>
    <message>
        <source>Disclaimer...</source>
        <translation>Mise en garde…</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
</TS>
