import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.TreeMap;
import java.util.stream.Collectors;

public class GroupingDemo {
    record Sale(String region, String product, double amount) {}

    public static void main(String[] args) {
        List<Sale> sales = List.of(
            new Sale("华东", "键盘", 199.0),
            new Sale("华北", "鼠标", 89.0),
            new Sale("华东", "鼠标", 99.0),
            new Sale("华南", "显示器", 1299.0),
            new Sale("华北", "键盘", 219.0));

        // 按地区求和；TreeMap 让结果按地区名排序
        Map<String, Double> byRegion = sales.stream()
            .collect(Collectors.groupingBy(Sale::region, TreeMap::new,
                                           Collectors.summingDouble(Sale::amount)));
        System.out.println(byRegion);

        // 每个地区金额最高的一笔
        Map<String, Optional<Sale>> top = sales.stream()
            .collect(Collectors.groupingBy(Sale::region,
                     Collectors.maxBy(Comparator.comparingDouble(Sale::amount))));
        top.forEach((region, sale) -> System.out.println(region + " -> " + sale.orElseThrow()));

        // 按金额是否超过 200 分成两组，只保留商品名
        Map<Boolean, List<String>> big = sales.stream()
            .collect(Collectors.partitioningBy(s -> s.amount() > 200,
                     Collectors.mapping(Sale::product, Collectors.toList())));
        System.out.println(big);   // {false=[键盘, 鼠标, 鼠标], true=[显示器, 键盘]}
    }
}
