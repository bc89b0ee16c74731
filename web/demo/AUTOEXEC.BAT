@ECHO OFF
REM Startdatei der Diskette vor der ersten Umschaltung durch MIRSANT.
REM MENU steht als letzte Zeile und ohne CALL: die Umschaltung ersetzt
REM diese Datei, und DOS liest eine laufende Stapeldatei von der Platte.
REM TIPPEN und LEERLAUF gehören zum PC im Browser: TIPPEN setzt den
REM Mauszeiger, wohin getippt wird; LEERLAUF lässt den Prozessor ruhen,
REM während das Menü auf Eingaben wartet.
CTMOUSE.EXE
TIPPEN.COM
LEERLAUF.COM
PROMPT $P$G
PATH A:\
ECHO.
ECHO  Die Diskette startet wie geliefert: noch keine Konfiguration gewählt.
MENU A:
