select invno, IIF(otheradj<>NULL,otheradj,1) as o from sale where invno in ('11','13') order by invno
