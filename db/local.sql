-- The settings database "local.accdb" (an SQLite file under that name).
CREATE TABLE "LocalInfo" (
  "FilePath" TEXT COLLATE NOCASE
);
