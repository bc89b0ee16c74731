@ECHO OFF
REM Startdateien des Rechners vor der ersten Umschaltung durch MIRSANT
PROMPT $P$G
PATH C:\DOS;C:\MIRSANT
SET TEMP=C:\TEMP
C:\DOS\KEYB GR,,C:\DOS\KEYBOARD.SYS
