SELECT TOP 1 UCASE([party].[pname]) & ' ' + StrConv(city, 3), First(Month(invdate)), Year(#4/2/2025#) FROM [party] INNER JOIN sale ON party.pcode = sale.pcode GROUP BY party.pname, city
